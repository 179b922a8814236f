#pragma once

// Cuts the game's sprite sheets into frames at start-up and registers them
// with the engine's caches: frames by generated names, each sheet as an
// animation under its own name, so that "frame i of sheet X" can be shown.
class AppImageManager {
  public:
    static AppImageManager* Get();
    static void Release();

    // Registers every sheet of the game; always true.
    bool init();

    // Frames name_n (n = row * columns + column) and one animation `name`
    // with all of them in index order.
    AppImageManager* EntryCacheAll(const char* name, const char* ext, int frameWidth, int frameHeight, int columns,
                                   int rows, int count);
    // Frames name<row><column> and one animation name<row> per row.
    AppImageManager* EntryCachePart(const char* name, const char* ext, int frameWidth, int frameHeight, int columns,
                                    int rows);
    // Loads the picture only.
    AppImageManager* EntryCacheSprite(const char* name, const char* ext);

    void showVersion() {}

  private:
    AppImageManager() = default;

    static AppImageManager* g_AppImageManager;
};
