#pragma once
// The boxes' windows and their registration with the prompt service.
#include <QPointer>

namespace kv::boxes {

class MessageBox;
class InformationBox;

// The message box and the information box keep their look from one call to the next (a style
// or picture the caller leaves out stays as it was), so each is made once, on first use, and
// kept here; the handlers registered with the prompt service hold this object.
class BoxWindows {
 public:
  BoxWindows() = default;
  BoxWindows(const BoxWindows&) = delete;
  BoxWindows& operator=(const BoxWindows&) = delete;
  ~BoxWindows();

  MessageBox* messageBox();
  InformationBox* infoBox();

 private:
  QPointer<MessageBox> messageBox_;
  QPointer<InformationBox> infoBox_;
};

// Registers the four boxes' windows with the prompt service. The windows returned live as long
// as those handlers stay registered.
BoxWindows& installBoxWidgets();

}  // namespace kv::boxes
