#pragma once
// The run's connection to the window system, as Qt's messages tell it. Making the application
// object is the first touch of the display: while it is made, what the window system's plugins
// say is held back, and when no window system can be reached the learner or packager reads the
// program's own words on standard error (which window system was tried, whether its plugin is
// installed, what to set) and the run ends with `kNoDisplayCode`. Once the application exists,
// Qt's messages pass as they come, the held ones first, and a connection that breaks later
// ends the run as `EndOnRequest::displayLost` does.

namespace kv {

// Before the application object is made.
void watchTheDisplayFromNow();
// The application object exists: the window system was reached.
void displayReached();

}  // namespace kv
