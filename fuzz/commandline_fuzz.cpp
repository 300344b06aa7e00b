// Command lines and hand-over messages: any input is parsed without harm; a message the
// channel accepts, encoded again, decodes to the same paths.
#include "core/arguments.h"
#include "fuzzsupport.h"
#include "platform/singleinstance.h"
#include "platform/textcodec.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  ArgumentHandler h;
  h.ParseArguments(text::decode(bytes).split(QChar(0)));
  // A switch is taken once: no two of them share a name.
  for (size_t i = 0; i < h.Arguments.size(); ++i)
    for (size_t j = i + 1; j < h.Arguments.size(); ++j)
      KV_FUZZ_CHECK(h.Arguments[i].ArgumentName() != h.Arguments[j].ArgumentName());

  const auto paths = SingleInstance::decodeMessage(bytes);
  if (paths) {
    KV_FUZZ_CHECK(paths->size() <= SingleInstance::kMaxPaths);
    for (const QString& p : *paths) KV_FUZZ_CHECK(SingleInstance::isSessionPath(p));
    KV_FUZZ_CHECK(SingleInstance::decodeMessage(SingleInstance::encodeMessage(*paths)) == paths);
  }
  return 0;
}
