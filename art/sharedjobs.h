#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace trinka {

/// Jobs 0..count-1 shared between a helper thread, started at once, and the thread that later needs
/// them done, each taking the next job from one counter. Nothing ever waits for the helper to
/// start: a second processor that has sat idle (as on a virtual machine after a pause) can take
/// longer to wake than all the jobs together, and then the thread that finishes simply does them
/// all. It waits only for a job the helper has already taken.
class SharedJobs {
  public:
    SharedJobs(int count, std::function<void(int)> job)
        : m_state(std::make_shared<State>(count, std::move(job))) {
        try {
            std::thread([state = m_state] { state->Work(); }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: Finish does them all.
        }
    }

    /// Leaves the jobs not yet taken and waits for one under way.
    ~SharedJobs() {
        m_state->StopTaking();
        m_state->AwaitBusy();
    }
    SharedJobs(const SharedJobs&) = delete;
    SharedJobs& operator=(const SharedJobs&) = delete;

    /// Does here the jobs the helper has not taken, then waits for any it is doing; afterwards
    /// every job is done. Any thread may call it, more than one at a time.
    void Finish() {
        m_state->Work();
        m_state->AwaitBusy();
    }

  private:
    struct State {
        State(int jobs, std::function<void(int)> work) : count(jobs), job(std::move(work)) {}

        void Work() {
            for (int taken = Take(); taken < count; taken = Take()) {
                job(taken);
                const std::lock_guard lock(mutex);
                --busy;
                idle.notify_all();
            }
        }

        int Take() {
            const std::lock_guard lock(mutex);
            if (next >= count) return count;
            ++busy;
            return next++;
        }

        void StopTaking() {
            const std::lock_guard lock(mutex);
            next = count;
        }

        void AwaitBusy() {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return busy == 0; });
        }

        const int count;
        const std::function<void(int)> job;
        std::mutex mutex;
        std::condition_variable idle;
        int next = 0; // the next job to take
        int busy = 0; // jobs taken and not yet done
    };

    std::shared_ptr<State> m_state;
};

} // namespace trinka
