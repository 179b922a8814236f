#pragma once
// An Xvfb server of our own for measurements in a real X window: a black
// root window, its screen read from the memory-mapped frame buffer, so "on
// screen" means the pixels really reached the server. Also the CPU time a
// process has used, from /proc.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

double ProcessCpuSeconds(pid_t pid);

class Xvfb {
  public:
    Xvfb(int screenWidth, int screenHeight);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return pixels_ != nullptr; }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Channels of a screen pixel (32-bit pixels, little-endian BGRX).
    int red(int x, int y) const { return at(x, y)[2]; }
    int green(int x, int y) const { return at(x, y)[1]; }
    int blue(int x, int y) const { return at(x, y)[0]; }

  private:
    const unsigned char* at(int x, int y) const {
        return pixels_ + static_cast<std::size_t>(y) * bytesPerLine_ + x * 4;
    }

    int width_, height_;
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string display_;
    const unsigned char* map_ = nullptr;
    std::size_t size_ = 0;
    std::size_t bytesPerLine_ = 0;
    const unsigned char* pixels_ = nullptr;
};

} // namespace bench
