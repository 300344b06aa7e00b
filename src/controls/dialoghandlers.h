#pragma once
// The Qt dialogs behind the file, colour and printer questions (controls/commondialogs.h),
// registered with the prompt service at start-up. Each handler reads the request that a
// question builds and answers in the form it reads back:
//  OpenFile/SaveFile: args filters (Qt name filters), filterIndex (1-based), initialDir,
//    fileName, multi, fileMustExist, overwritePrompt, defaultExt; answer files and
//    value {filterIndex}.
//  ChooseColor: args color (Windows value, -1 none), customColors (16); answer value
//    {color, customColors}.
//  Print: args flags, fromPage, toPage, copies, printer (QPrinter* as void*); answer value
//    {copies, fromPage, toPage, orientation (1 portrait, 2 landscape), pageSize, collate,
//    printToFile, printer}.
namespace kv::controls {
void installDialogHandlers();
}  // namespace kv::controls
