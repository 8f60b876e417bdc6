#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace trinka {

/// Kinds of notification; each may add a picture or a behaviour to the notification window.
enum MessageKind : std::int16_t {
    MsgPlain = 0,
    MsgSwap = 1,
    MsgKnock = 2,
    MsgWinner = 3,
    MsgTrinka = 4,
    MsgOut = 5,
    MsgHighScore = 6,
    MsgNameEntry = 10,
    MsgNewRound = 99,
};

/// A condition that a wait checks, borrowed for the length of the wait. Unlike std::function it
/// neither copies nor allocates: the simulator waits millions of times a second.
class Condition {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Condition> && std::is_invocable_r_v<bool, const F&>)
        Condition(const F& check)
        : m_object(&check), m_check([](const void* object) { return (*static_cast<const F*>(object))(); }) {}

    bool operator()() const { return m_check(m_object); }

  private:
    const void* m_object;
    bool (*m_check)(const void*);
};

/// The one seam between the game and its window. The window implements it with widgets and
/// its event loop; tests implement it with a script; the simulator with nothing at all.
class TableHost {
  public:
    virtual ~TableHost() = default;

    /// The table model, a timer or a menu state changed: show it.
    virtual void Changed() = 0;

    /// The modal notification; returns once it is closed. Name entry (kind 10) writes the
    /// typed name into the human's name, or sets GameAbort on Esc.
    virtual void ShowMessage(const std::string& text, const std::string& title, int kind) = 0;

    /// Lets window events run until `done` holds. Sleeps between events; never spins.
    virtual void RunEventsUntil(Condition done) = 0;

    /// Lets the events that are already pending run, without waiting for more.
    virtual void ProcessPendingEvents() = 0;

    /// Plays the menu sound without waiting for it.
    virtual void PlayMenuSound() = 0;

    /// The settings file could not be written; tell the user.
    virtual void ReportSaveFailure() = 0;

    /// Closes the main window once a game stopped by closing has unwound.
    virtual void UnloadMainWindow() = 0;

    /// False for a host that shows nothing (the simulator): texts are then not even built, the
    /// table model changes without a word to the host, and the moves follow one another without
    /// pace ticks.
    virtual bool Presents() const { return true; }
};

} // namespace trinka
