#pragma once

// Stores the measurements in the database at most once per wall-clock second, while connected with
// the output on. The tick calls it every 500 ms.
void SaveMeasureRecordOncePerSecond();
