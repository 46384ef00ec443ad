/*
 * Runs scheduled actions one at a time on a single thread, with one mutex guarding the schedule,
 * the clock target and the pass counters. post() queues an action. In Deterministic mode advance()
 * raises the target, asks for a pass and waits for it; in Free mode the thread sleeps until the
 * next due time. stop() ends either loop.
 */
#include "platform/adnetworks/AdMobWorker.h"

#include "platform/adnetworks/AdTrace.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cassert>

namespace sc {

AdMobWorker::AdMobWorker(AdNetworksMode mode, AdTrace& trace, Log& log)
    : mode_(mode), trace_(trace), log_(log), start_(std::chrono::steady_clock::now()),
      thread_([this] { run(); }) {}

AdMobWorker::~AdMobWorker() { stop(); }

double AdMobWorker::wallNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double AdMobWorker::now() const {
    if (mode_ == AdNetworksMode::Free) return wallNow();
    std::lock_guard lock(mutex_);
    return target_;
}

void AdMobWorker::post(double delaySeconds, std::string label, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    // The clock is read directly because now() would lock mutex_ a second time. With target_ at
    // 2.0, a delay of 0.5 is due at 2.5 and a negative delay at 2.0.
    double base = mode_ == AdNetworksMode::Free ? wallNow() : target_;
    schedule_.postAt(base + std::max(0.0, delaySeconds), std::move(label), std::move(action));
    if (mode_ == AdNetworksMode::Free) wake_.notify_one();
}

void AdMobWorker::advance(double realTime) {
    if (mode_ == AdNetworksMode::Free) return;
    std::unique_lock lock(mutex_);
    assert(thread_.get_id() != std::this_thread::get_id() && "advance() belongs to the main thread's tick");
    target_ = std::max(target_, realTime);
    // A pass is counted even when the time has not moved, so work posted for the current target is
    // still delivered.
    ++requested_;
    wake_.notify_one();
    done_.wait(lock, [this] { return completed_ == requested_ || stopping_; });
}

void AdMobWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        assert(thread_.get_id() != std::this_thread::get_id() && "stop the AdMob worker from another thread");
        stopping_ = true;
        schedule_.clear();
    }
    wake_.notify_all();
    done_.notify_all();
    // Joining waits until the lock is released, since the worker needs mutex_ to see stopping_ and
    // leave its loop.
    thread_.join();
}

void AdMobWorker::deliver(AdScheduledEvent& event, std::unique_lock<std::mutex>& lock) {
    // The action runs unlocked so that it may call post() or now().
    lock.unlock();
    trace_.add(event.due, event.label);
    event.action();
    lock.lock();
}

void AdMobWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (mode_ == AdNetworksMode::Deterministic) {
            if (completed_ == requested_) {
                wake_.wait(lock);
                continue;
            }
            int delivered = 0;
            while (!stopping_) {
                // The schedule is asked again after each delivery, so an event that a handler
                // posts for the current target runs in this same pass.
                auto event = schedule_.popDue(target_);
                if (!event) break;
                deliver(*event, lock);
                if (++delivered == maxEventsPerAdvance) {
                    log_.warning("AdMob: more than " + std::to_string(maxEventsPerAdvance) +
                                 " events due in one frame; the rest wait for the next");
                    break;
                }
            }
            completed_ = requested_;
            done_.notify_all();
        } else {
            auto next = schedule_.nextDue();
            if (!next) {
                wake_.wait(lock);
                continue;
            }
            if (*next > wallNow()) {
                // A post() can end this sleep early, so the loop then looks up the earliest event
                // again.
                wake_.wait_until(lock,
                                 start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(*next)));
                continue;
            }
            auto event = schedule_.popDue(*next);
            deliver(*event, lock);
        }
    }
}

} // namespace sc
