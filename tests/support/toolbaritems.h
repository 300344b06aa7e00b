#pragma once
// The object names of the tool bar's shared controls, as the window's design gives them: tests
// name the controls as the logs and the design do.
#include "mainwindow/toolbarview.h"

#include <QString>

namespace kv::test {

inline QString objectNameOf(ToolBarItem item) {
  static const char* const names[kToolBarItemCount] = {
      "Label1",   "Dropper1", "Text2",      "Command2",   "Command5",   "Command3",    "Command4",   "Label2", "Text1",
      "Check1",   "Check2",   "Label3",     "Label6",     "Command6",   "Option1(0)",  "Option1(1)", "Check3", "Check4",
      "Picture3", "Label4",   "Option2(0)", "Option2(1)", "Option2(2)", "ChkVokal(0)", "ChkVokal(1)"};
  return QLatin1String(names[int(item)]);
}

}  // namespace kv::test
