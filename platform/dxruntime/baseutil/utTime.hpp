#pragma once
// Clocks of the base utilities.

// The wall-clock reading as six values in local time: year, month (1-12), day (1-31), hours (0-23),
// minutes (0-59) and seconds with their fraction.
enum utWallClockField { UT_WC_YEAR = 0, UT_WC_MONTH, UT_WC_DAY, UT_WC_HOURS, UT_WC_MINUTES, UT_WC_SECONDS };
void utWallClock(double reading[6]);

// The processor time the process has used, in seconds.
double utCPUtime();
