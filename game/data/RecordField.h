#pragma once
#include <optional>
#include <string>
#include <string_view>

// Reading and writing the number fields of the delimited save records.
class RecordField {
public:
    // Decimal int, optional sign, white space around it. Throws
    // std::invalid_argument for other text, std::out_of_range past int.
    static int toInt(std::string_view s);
    // Float with "." as the decimal point, white space around it allowed.
    // Throws std::invalid_argument for other text, std::out_of_range past float.
    static float toFloat(std::string_view s);
    // Same as toFloat, without throwing.
    static std::optional<float> tryFloat(std::string_view s);
    // Up to seven significant digits, "." as the decimal point.
    static std::string fromFloat(float v);
};
