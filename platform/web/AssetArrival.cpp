/*
 * Asks the page's Module object whether assets are still streaming; a missing hook counts as no.
 */
#include "platform/web/AssetArrival.h"

#include <emscripten/emscripten.h>

namespace platform::web {

namespace {
EM_JS(int, AssetStreamArriving, (),
      { return Module.quillmoorAssetsArriving && Module.quillmoorAssetsArriving() ? 1 : 0; });
} // namespace

bool AssetsArriving() { return AssetStreamArriving() != 0; }

} // namespace platform::web
