#pragma once

// Makes the game's four ads calls (showAdmobJNI …) call the activity's static
// methods of the same names.
void InstallActivityAdCalls();
