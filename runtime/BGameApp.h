#pragma once

#include <memory>

class BGameLogic;

// The game application: the process-wide owner of the one game logic.
class BGameApp {
  public:
    // The application, created on the first call together with its logic
    // and the logic's board.
    static BGameApp* Get();
    // Destroys the application, its logic and board; a later Get() builds anew.
    static void Release();

    BGameLogic* GetLogic() const { return mLogic.get(); }

    ~BGameApp();
    BGameApp(const BGameApp&) = delete;
    BGameApp& operator=(const BGameApp&) = delete;

    static BGameApp* g_BGameApp;

  private:
    BGameApp();

    std::unique_ptr<BGameLogic> mLogic;
};
