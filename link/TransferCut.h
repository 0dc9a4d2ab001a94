// What the operator is told when the link is lost while a program or the harmonic groups are being
// read or downloaded: which transfer did not complete, and how far it got.
#pragma once

// Posts one message naming the present transfer and every queued one, with the steps or groups that
// got through, and whether changed harmonic groups awaiting their read-back were dropped (their
// read-back is given up here); nothing when none is under way. Called before the link's records are
// cleared. The message does not wait for the operator: it is raised from the tick.
void CommReportCutTransfers();
