// The translation file, read event by event straight from its text as start-up reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/ContentReader.h"
#include "config/TranslationReader.h"
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto table = TranslationReader::Decode(std::string(ContentReader::kTranslationFile),
                                           FuzzEnvironment::Text(data, size));
    if (!table) (void)table.Error().Message();
    return 0;
}
