#pragma once

// The minutes of learning the user has left today, as the back end reports
// them, kept under "userTimeRemainingForTheDay" (an integer). The unit path
// replaces it at every visit once the path details have arrived, the settings
// screen when the learning speed changes; the lesson and review players count
// it down a minute at a time while they run. 0: the day's allowance is used up.
struct DailyTimeAllowance {
    // Replaces the stored minutes (never adds to them).
    static void Store(int minutes);
    // The stored minutes; 0 when none were ever stored.
    static int Minutes();
};
