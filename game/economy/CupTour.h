#pragma once
#include <string>
#include <string_view>

// Where a boss level stands on the cup tour: the city, the knock-out stage and
// the season. The twelve cities hold 2, 3, 3, 3, 4 and then 5 bosses each up to
// Easter Island (boss level 50); from 51 the tour starts again at New York with
// five bosses in every city, and each new tour is a new season.
// The HUD titles, the map backdrop and the map list's reached test all read it.
struct CupTour {
    int ordinal = 0;  // cities entered since the start, counting every tour: 0 New York, 12 New York again
    int city = 0;     // index into the city list, ordinal mod 12
    int stage = 0;    // index of the current stage; the next stage is stage + 1
    int season = 1;

    static CupTour of(int bossLevel);
    // The city list index and the cup title of a city ordinal (a map list id).
    static int cityOf(int ordinal);
    static std::string titleOf(int ordinal);
    // The same title, written into `out` (its room is reused).
    static void titleOf(int ordinal, std::string& out);

    std::string_view cityName() const;
    // "Tokyo Cup Season 1".
    std::string cupTitle() const;
    void cupTitle(std::string& out) const { titleOf(ordinal, out); }
    std::string_view stageName() const;
    std::string_view nextStageName() const;
    // A city of the whole tour (0 New York season 1, 12 New York season 2) has been reached.
    bool reached(int cityOrdinal) const { return cityOrdinal <= ordinal; }
    // The ordinal of city `cityIndex` (0-11) in this season's tour.
    int ordinalInSeason(int cityIndex) const { return ordinal - city + cityIndex; }
};
