// BigInt's text constructor: any text is refused or gives a number that saves and reads back the same.
#include "game/data/BigInt.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        BigInt n(text);
        if (BigInt(n.SaveStr()) != n) std::abort();
        (void)n.ToString();
        (void)(n * 0.58f);
        (void)(n / BigInt::big);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
