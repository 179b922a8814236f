#pragma once

namespace shell {

// Brings the game up when the native library starts: logs `entryName` under
// the tag "main" and hands a new application delegate to the process-wide
// owner. A delegate owned before is destroyed first, running its exit saving.
void StartApplication(const char* entryName);

} // namespace shell
