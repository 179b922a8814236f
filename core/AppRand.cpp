/*
 * Creates one twister on first request; later calls share its state.
 */
#include "core/AppRand.h"

AppRand* AppRand::g_AppRand = nullptr;

AppRand* AppRand::Instance() {
    if (g_AppRand == nullptr) g_AppRand = new AppRand();
    return g_AppRand;
}
