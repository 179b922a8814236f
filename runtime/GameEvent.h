#pragma once

// A passive event of the game logic's queue. The logic advances only the head
// event, one fixed step per frame, and forgets it once it is done; it never
// deletes an event, which belongs to whoever made it.
class GameEvent {
  public:
    // Prepares the event before it is queued; the logic itself never calls it.
    virtual void Start() {}
    virtual void Update(float step) = 0;
    virtual bool IsDone() = 0;
    // Called once when the event is done, just before the logic drops it.
    virtual void Recycle() = 0;

  protected:
    ~GameEvent() = default;
};
