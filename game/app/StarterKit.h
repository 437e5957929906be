#pragma once

// The starter kit of three weapons, granted once per installation by whichever screen first finds
// DataSave::isFirstTimePlay false: the title page's ENDLESS button or the city map's first build.
// Sets the flag, writes the three bag rows, fills the two weapon slots and saves. Does nothing once the flag is set.
// A failed bag insert is ignored: the flag and the slots are saved all the same, so the kit is never offered again.
void grantStarterKitOnce();
