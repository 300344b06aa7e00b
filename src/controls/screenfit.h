#pragma once
// Every window fits the screen it opens on. The windows are designed for a screen of 800 x 600
// points or more; at a large scale (a desktop's 1.5 or 2 times) a small screen has fewer points
// than that, and a window of the designed size would run past its edges, its buttons out of
// sight. A window whose designed size, frame included, fits the part of its screen that windows
// may take (the available geometry) is left as it is. One that does not is made smaller: where
// its controls would still have their room it only shrinks; otherwise its controls scroll in
// it, the row of buttons along its bottom stays in view at its lower edge, and a control that
// takes the focus is scrolled into view.
namespace kv {

// From now on every dialog, box and secondary window shown, Qt's own dialogs and the splash
// included, is fitted as it shows and once more when the window system has put its frame round
// it. Menus, tool tips and windows shown maximised or full screen are the window system's to
// fit; the main window lays itself out for any size. Once per application; the fitting goes with
// the application.
void fitWindowsToTheirScreens();

}  // namespace kv
