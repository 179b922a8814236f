#pragma once

#include "platform/common/Picture.h"
#include "platform/web/OggVorbis.h"

#include <string>
#include <vector>

namespace platform::web {

// Pictures and sounds decoded ahead of their first use by a worker of the
// page (quillmoor-decoder.js, built from the page's own decoders): the files
// go to it as the page starts, their pixels and samples come back while the
// splash stands, and the frame that reads one only copies them in. A file the
// worker has not done yet when it is read, or refused, is decoded on the
// page's thread as before, which says why it cannot be; the worker's late
// result is dropped.
class DecodeAhead {
  public:
    // Hands these files (full paths, PNG pictures and Ogg Vorbis sounds) to
    // the worker, in this order, a few a task from now on. Files that cannot
    // be read are left out.
    static void Start(const std::vector<std::string>& paths);
    // The worker's result for the file, once: true when it was there.
    static bool TakePicture(const std::string& path, Picture& picture);
    static bool TakeSound(const std::string& path, DecodedSound& sound);

    // For the page's tests: files handed to the worker, taken from it, and
    // read before it had them (or refused by it).
    struct Counts {
        int posted = 0, taken = 0, missed = 0;
    };
    static Counts counts();
};

} // namespace platform::web
