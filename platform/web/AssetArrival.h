#pragma once

namespace platform::web {

// True while the page's asset files still stream into /assets (the
// page's AssetStream.js): a file missing now may yet come.
bool AssetsArriving();

} // namespace platform::web
