#include "core/corestate.h"

#include "platform/folders.h"
#include "platform/log.h"

namespace kv {

bool LoggingEnabled() { return log::enabled(); }
QString AppFolder() { return folders::appFolder(); }
QString BackupFilePath() { return folders::userFile(QStringLiteral("TVQAutoSave.bak")); }

}  // namespace kv
