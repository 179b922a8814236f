#include "engine/Application.h"

#include <utility>

namespace engine {

namespace {
std::unique_ptr<ApplicationDelegate>& Owned() {
    static std::unique_ptr<ApplicationDelegate> owned;
    return owned;
}
} // namespace

void ApplicationOwner::Install(std::unique_ptr<ApplicationDelegate> delegate) {
    Owned().reset(); // the old delegate's exit saving runs before the new one exists
    Owned() = std::move(delegate);
}

ApplicationDelegate* ApplicationOwner::Current() { return Owned().get(); }

void ApplicationOwner::Destroy() { Owned().reset(); }

} // namespace engine
