#pragma once
#include <string>

// Numbers as the screens show them, each no longer than its box allows at the
// largest value its field can hold, and always readable as a number.
struct NumberText {
    // `rate` × 100 with "%": at most two decimals and five digits ("74.5%", not
    // "74.49999%"), from 100000% on four significant characters and a unit ("1.250M%").
    static std::string percent(float rate);
    // The same without the "%", for texts that carry it further on ("+1.5% more income").
    static std::string percentFigure(float rate);
    // The coin multiplier of `rebirthCount` rebirths, 100 × 2 to that power, with
    // "%": whole below ten million, then four significant digits and a power of ten
    // ("1.311e+07%"), past the float's range too.
    static std::string rebirthRate(int rebirthCount);
    // A count held as an int (diamonds): whole up to five digits, then four
    // significant characters and a unit ("123.4K").
    static std::string count(int n);
};
