#pragma once

// Hands the measurements to the logging worker at most once per wall-clock second, while connected
// with the output on and a measurement has come in since the output went on. The tick calls it
// every 500 ms; it never waits for the database.
void SaveMeasureRecordOncePerSecond();
