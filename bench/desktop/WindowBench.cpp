// The desktop program in a real X window: an Xvfb server of our own, whose
// screen is read from its memory-mapped frame buffer, so "on screen" means
// the pixels really reached the server. Measures the time from exec to the
// first frame shown, the peak memory of the process, and the CPU share of a
// static screen (the gallery page) over ten seconds, for the program's own
// renderer choice and for each renderer forced through SDL's hint variable.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 800, kScreenH = 1000;
constexpr int kWindowW = 450, kWindowH = 800;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

double processCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::vector<std::string> fields;
    std::string field;
    for (char c : line.substr(close + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13) {
        return 0;
    }
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// An Xvfb server with a black root window and its screen in a file.
class Xvfb {
  public:
    Xvfb() {
        dir_ = fs::temp_directory_path() / ("quillmoor-xvfb-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir", dir_.c_str(),
                   "-br", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[16] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n <= 0) {
            return;
        }
        // The display's number and a newline.
        char name[24];
        std::snprintf(name, sizeof name, ":%d", std::atoi(buffer));
        display_.assign(name);
        const std::string file = (dir_ / "Xvfb_screen0").string();
        const int fd = open(file.c_str(), O_RDONLY);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0) {
            return;
        }
        size_ = static_cast<std::size_t>(st.st_size);
        void* map = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (map == MAP_FAILED) {
            return;
        }
        map_ = static_cast<const unsigned char*>(map);
        const std::uint32_t header = bigEndian(map_), ncolours = bigEndian(map_ + 19 * 4);
        bytesPerLine_ = bigEndian(map_ + 12 * 4);
        pixels_ = map_ + header + ncolours * 12;
    }
    ~Xvfb() {
        if (map_ != nullptr) {
            munmap(const_cast<unsigned char*>(map_), size_);
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return pixels_ != nullptr; }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }
    // Green channel of a screen pixel (32-bit pixels, little-endian BGRX).
    int green(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * bytesPerLine_ + x * 4 + 1]; }

  private:
    fs::path dir_;
    pid_t pid_ = -1;
    std::string display_;
    const unsigned char* map_ = nullptr;
    std::size_t size_ = 0;
    std::size_t bytesPerLine_ = 0;
    const unsigned char* pixels_ = nullptr;
};

struct Run {
    double firstFrameMs = -1;
    double peakMB = 0;
    double cpuSeconds = 0;
    double serverCpuSeconds = 0;
    int status = -1;
};

// The felt has shown when the window's area is green at the probe points
// (the root and a fresh window are black).
bool feltShown(const Xvfb& x) {
    const int left = (kScreenW - kWindowW) / 2, top = (kScreenH - kWindowH) / 2;
    for (int py : {60, 400, 700}) {
        for (int px : {60, 225, 390}) {
            if (x.green(left + px, top + py) < 40) {
                return false;
            }
        }
    }
    return true;
}

Run runDesktop(const Xvfb& x, int frames, const char* renderer) {
    Run run;
    const double serverBefore = processCpuSeconds(x.pid());
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", x.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        if (renderer != nullptr) {
            setenv("SDL_RENDER_DRIVER", renderer, 1);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string n = std::to_string(frames);
        const std::string saves =
            (fs::temp_directory_path() / ("quillmoor-window-bench-" + std::to_string(getpid()))).string();
        execl(QUILLMOOR_DESKTOP_EXE, "quillmoor", "--gallery", "--save-dir", saves.c_str(), "--frames", n.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        if (run.firstFrameMs < 0 && feltShown(x)) {
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(run.firstFrameMs < 0 ? 200 : 5000));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.serverCpuSeconds = processCpuSeconds(x.pid()) - serverBefore;
    return run;
}

const char* rendererOf(benchmark::State& state) {
    switch (state.range(0)) {
    case 1: return "software";
    case 2: return "opengl"; // the GPU painter on an OpenGL ES context
    default: return nullptr; // the program's own choice
    }
}

// Exec to the first frame on screen, and peak memory, over a short run.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    Xvfb x;
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    std::vector<double> firsts;
    double peak = 0;
    for (auto _ : state) {
        const Run run = runDesktop(x, 30, rendererOf(state));
        if (run.status != 0 || run.firstFrameMs < 0) {
            state.SkipWithError("the desktop program failed or showed nothing");
            return;
        }
        state.SetIterationTime(run.firstFrameMs / 1000);
        peak = std::max(peak, run.peakMB);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_WindowStartToFirstFrame)
    ->ArgName("own0_software1_gpu2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// CPU share of one core while the static gallery page is shown for ten
// seconds: the difference between runs of 660 and 60 frames.
void BM_WindowStaticScreenCpu(benchmark::State& state) {
    Xvfb x;
    if (!x.ok()) {
        state.SkipWithError("cannot start Xvfb (install the xvfb package)");
        return;
    }
    for (auto _ : state) {
        const Run shortRun = runDesktop(x, 60, rendererOf(state));
        const Run longRun = runDesktop(x, 660, rendererOf(state));
        if (shortRun.status != 0 || longRun.status != 0) {
            state.SkipWithError("the desktop program failed");
            return;
        }
        state.counters["program_cpu_percent"] = (longRun.cpuSeconds - shortRun.cpuSeconds) / 10.0 * 100.0;
        state.counters["xserver_cpu_percent"] = (longRun.serverCpuSeconds - shortRun.serverCpuSeconds) / 10.0 * 100.0;
    }
}
BENCHMARK(BM_WindowStaticScreenCpu)
    ->ArgName("own0_software1_gpu2")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
