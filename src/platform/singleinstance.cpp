#include "platform/singleinstance.h"

namespace kv {
SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}
SingleInstance::~SingleInstance() = default;
bool SingleInstance::otherCopyRunning() { return false; }
bool SingleInstance::sendToRunningCopy(const QStringList&) { return false; }
bool SingleInstance::listen() { return true; }
}  // namespace kv
