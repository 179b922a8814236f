#pragma once

namespace desktop {

// Under the leak sanitizer: keeps the system's GL libraries, once loaded,
// mapped until the process ends. SDL unloads them when the window closes; their
// never-freed allocations would then be reported from unknown code, which no
// suppression can name. Kept loaded, they are matched by the suppressions in
// "gl-leaks.supp". Does nothing in other builds.
void KeepGlLibrariesLoaded();

} // namespace desktop
