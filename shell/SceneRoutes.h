#pragma once

namespace shell {

// Fills the routes between screens with every screen's scene factory.
void InstallSceneRoutes();

} // namespace shell
