/*
 * Places the automatic backup file in the user folder.
 */
#include "core/corestate.h"

#include "platform/folders.h"

namespace kv {

QString BackupFilePath() { return folders::userFile(QStringLiteral("TVQAutoSave.bak")); }

}  // namespace kv
