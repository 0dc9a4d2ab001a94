#pragma once

// Puts the panel operations that exist into the core's display seam; called once at start-up.
void InstallDisplayOps();
