/*
 * Tracks a set of frame buffers through the states Free, Producing, Queued, InUse, Pinned, Spare
 * and Freed, all under one mutex. A producer gets buffers either by taking a Free one
 * (TakeForProducer) or by having them pushed through the return callback (GiveAllToProducer,
 * ReturnLocked), fills them and hands them back with Deliver. Pop waits on the condition variable,
 * takes a waiting frame and marks it InUse until Release. The buffer handling mode decides which
 * waiting frame Pop takes and when queued frames are reclaimed for the producer. Close drains the
 * waiting list and makes any later Pop on an empty queue throw the close reason.
 */
#include "sdk/devices/internal/FrameQueue.h"

#include <algorithm>

#include "Tavrin/Exception.h"

namespace Tavrin::Detail
{
    // Adds every counter field of `more` into this one, so per-stream totals can be combined.
    FrameCounters& FrameCounters::operator+=(const FrameCounters& more)
    {
        started += more.started;
        delivered += more.delivered;
        lost += more.lost;
        dropped += more.dropped;
        failed += more.failed;
        packets += more.packets;
        failedPackets += more.failedPackets;
        resentPackets += more.resentPackets;
        resendRequests += more.resendRequests;
        return *this;
    }

    // Every buffer starts Free with an empty frame slot. m_target remembers the starting buffer
    // count; Release compares against it to tell whether a pinned buffer has become surplus.
    FrameQueue::FrameQueue(std::vector<FrameBuffer> buffers, StreamBufferHandlingModeEnum mode, ReturnToProducer returnToProducer,
                           AllocateBuffer allocate)
        : m_buffers(std::make_move_iterator(buffers.begin()), std::make_move_iterator(buffers.end())),
          m_states(m_buffers.size(), State::Free), m_frames(m_buffers.size()), m_mode(mode),
          m_returnToProducer(std::move(returnToProducer)), m_allocate(std::move(allocate)), m_target(m_buffers.size())
    {
    }

    // The lock covers only the lookup; the caller goes on using the reference after it is
    // released.
    FrameBuffer& FrameQueue::Buffer(size_t index)
    {
        std::lock_guard lock(m_mutex);
        return m_buffers[index];
    }

    size_t FrameQueue::Size() const
    {
        std::lock_guard lock(m_mutex);
        return m_buffers.size();
    }

    size_t FrameQueue::Announced() const
    {
        std::lock_guard lock(m_mutex);
        return AnnouncedLocked();
    }

    // Caller must hold m_mutex. Spare and Freed buffers are not in circulation: for example, 8
    // buffers with 1 Spare and 1 Freed give 6.
    size_t FrameQueue::AnnouncedLocked() const
    {
        return m_buffers.size() - CountLocked(State::Freed) - CountLocked(State::Spare);
    }

    size_t FrameQueue::CountLocked(State state) const
    {
        return static_cast<size_t>(std::count(m_states.begin(), m_states.end(), state));
    }

    // Takes the oldest queued frame away from the consumer and counts it as dropped; the caller
    // sets the buffer's new state.
    std::optional<size_t> FrameQueue::ReclaimOldestLocked()
    {
        if (m_waiting.empty())
            return std::nullopt;
        const size_t index = m_waiting.front();
        m_waiting.pop_front();
        ++m_counters.dropped;
        return index;
    }

    // A closed queue returns nothing without counting a loss. The lowest-index Free buffer is
    // preferred; with none free, every mode except OldestFirst steals the oldest queued frame, and
    // OldestFirst counts a lost frame instead.
    std::optional<size_t> FrameQueue::TakeForProducer()
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return std::nullopt;
        std::optional<size_t> index;
        const auto free = std::find(m_states.begin(), m_states.end(), State::Free);
        if (free != m_states.end())
            index = static_cast<size_t>(free - m_states.begin());
        else if (m_mode != StreamBufferHandlingMode_OldestFirst)
            index = ReclaimOldestLocked();
        if (!index)
        {
            ++m_counters.lost;
            return std::nullopt;
        }
        m_states[*index] = State::Producing;
        ++m_counters.started;
        return index;
    }

    // Hands every Free buffer to a callback-driven producer; without a callback, or once closed,
    // ReturnLocked leaves them Free, so nothing changes.
    void FrameQueue::GiveAllToProducer()
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_buffers.size(); ++i)
            if (m_states[i] == State::Free)
                ReturnLocked(i);
    }

    void FrameQueue::FrameLost(uint64_t count)
    {
        std::lock_guard lock(m_mutex);
        m_counters.lost += count;
    }

    // Undoes one lost count, never going below zero.
    void FrameQueue::FrameRecovered()
    {
        std::lock_guard lock(m_mutex);
        if (m_counters.lost)
            --m_counters.lost;
    }

    // Caller holds the lock, and the callback runs under it. With a callback and an open queue the
    // buffer goes straight back to the producer; otherwise it becomes Free for TakeForProducer.
    void FrameQueue::ReturnLocked(size_t index)
    {
        if (m_returnToProducer && !m_closed)
        {
            m_states[index] = State::Producing;
            m_returnToProducer(index, m_buffers[index]);
        }
        else
            m_states[index] = State::Free;
    }

    // A callback-driven producer never calls TakeForProducer, so the frame is counted as started
    // here. After Close the buffer is just freed and no consumer is woken.
    void FrameQueue::Deliver(size_t index, FrameDescription frame)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_returnToProducer)
                ++m_counters.started;
            ++m_counters.delivered;
            m_counters.failed += frame.incomplete;
            if (m_closed)
            {
                m_states[index] = State::Free;
                return;
            }
            // NewestOnly keeps at most one waiting frame: every older one is dropped and goes back
            // to the producer before this one is queued.
            if (m_mode == StreamBufferHandlingMode_NewestOnly)
                while (!m_waiting.empty())
                {
                    const size_t older = m_waiting.front();
                    m_waiting.pop_front();
                    ++m_counters.dropped;
                    ReturnLocked(older);
                }
            m_frames[index] = std::move(frame);
            m_states[index] = State::Queued;
            m_waiting.push_back(index);
            // A producer that keeps its own buffers (Aravis) must never run dry in the
            // overwrite modes.
            if (m_returnToProducer && m_mode != StreamBufferHandlingMode_OldestFirst &&
                std::none_of(m_states.begin(), m_states.end(), [](State s) { return s == State::Producing; }))
                if (auto reclaimed = ReclaimOldestLocked())
                    ReturnLocked(*reclaimed);
        }
        // Notified after the lock is released, so the woken consumer does not immediately block on
        // the mutex.
        m_arrived.notify_one();
    }

    // The frame skips the waiting list and goes straight to the caller as InUse, so no consumer is
    // notified.
    FrameDescription FrameQueue::DeliverInUse(size_t index, FrameDescription frame)
    {
        std::lock_guard lock(m_mutex);
        if (m_returnToProducer)
            ++m_counters.started;
        ++m_counters.delivered;
        m_counters.failed += frame.incomplete;
        m_states[index] = State::InUse;
        return frame;
    }

    // With `infinite` the timeout is ignored; a timed-out wait returns nothing.
    std::optional<std::pair<size_t, FrameDescription>> FrameQueue::Pop(std::chrono::milliseconds timeout, bool infinite)
    {
        std::unique_lock lock(m_mutex);
        auto ready = [&] { return !m_waiting.empty() || m_closed; };
        if (infinite)
            m_arrived.wait(lock, ready);
        else if (!m_arrived.wait_for(lock, timeout, ready))
            return std::nullopt;
        // Woken with nothing waiting can only mean closed, so the close reason is thrown, even if
        // frames were waiting before Close cleared them.
        if (m_waiting.empty())
            TAVRIN_THROW(m_closeReason, m_closeMessage);
        size_t index;
        // NewestFirst takes the latest frame (last in, first out); every other mode takes the
        // oldest.
        if (m_mode == StreamBufferHandlingMode_NewestFirst)
        {
            index = m_waiting.back();
            m_waiting.pop_back();
        }
        else
        {
            index = m_waiting.front();
            m_waiting.pop_front();
        }
        m_states[index] = State::InUse;
        return std::pair{index, m_frames[index]};
    }

    // Free, Queued, Spare and Freed buffers are ignored, so releasing one twice does nothing.
    void FrameQueue::Release(size_t index)
    {
        std::lock_guard lock(m_mutex);
        const State state = m_states[index];
        if (state != State::InUse && state != State::Producing && state != State::Pinned)
            return;
        // A pinned buffer that was replaced is now one too many: kept for the next pin, or freed
        // rather than hold memory nobody needs.
        if (state == State::Pinned && AnnouncedLocked() > m_target)
        {
            // For example, with a target of 4 and one pinned buffer already replaced, 5 are
            // announced: releasing the pinned one keeps it as a Spare while fewer than MaxSpares
            // exist, otherwise its memory is dropped.
            if (CountLocked(State::Spare) < MaxSpares)
            {
                m_states[index] = State::Spare;
                return;
            }
            m_states[index] = State::Freed;
            m_buffers[index].memory.reset();
            m_buffers[index].data = nullptr;
            return;
        }
        ReturnLocked(index);
    }

    // Only an InUse buffer can be pinned. If the queue is open and has an allocator, it replaces
    // the pinned buffer in circulation, reusing a Spare first and allocating a new buffer only
    // when there is none.
    void FrameQueue::Pin(size_t index)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_states[index] != State::InUse)
                return;
            m_states[index] = State::Pinned;
            if (m_closed || !m_allocate)
                return;
            if (const auto spare = std::find(m_states.begin(), m_states.end(), State::Spare); spare != m_states.end())
            {
                ReturnLocked(static_cast<size_t>(spare - m_states.begin()));
                return;
            }
        }
        // Outside the lock: faulting in a frame's pages takes longer than a frame's delivery.
        FrameBuffer replacement = m_allocate();
        std::lock_guard lock(m_mutex);
        // Close may have run during the allocation; the replacement is then discarded.
        if (m_closed)
            return;
        m_buffers.push_back(std::move(replacement));
        m_states.push_back(State::Free);
        m_frames.emplace_back();
        ReturnLocked(m_buffers.size() - 1);
    }

    // Waiting frames and buffers held by the producer become Free. InUse and Pinned buffers stay
    // as they are, so consumers can still Release them.
    void FrameQueue::Close(Error reason, const char* message)
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
            m_closeReason = reason;
            m_closeMessage = message;
            for (size_t index : m_waiting)
                m_states[index] = State::Free;
            m_waiting.clear();
            for (State& state : m_states)
                if (state == State::Producing)
                    state = State::Free;
        }
        // Every blocked Pop is woken so it can throw the close reason.
        m_arrived.notify_all();
    }

    // Pinned buffers count as in use as well.
    unsigned int FrameQueue::InUse() const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<unsigned int>(CountLocked(State::InUse) + CountLocked(State::Pinned));
    }

    size_t FrameQueue::Waiting() const
    {
        std::lock_guard lock(m_mutex);
        return m_waiting.size();
    }

    size_t FrameQueue::WithProducer() const
    {
        std::lock_guard lock(m_mutex);
        return CountLocked(State::Producing);
    }

    FrameCounters FrameQueue::Counters() const
    {
        std::lock_guard lock(m_mutex);
        return m_counters;
    }

    // Idle means no consumer holds a buffer; queued frames and buffers held by the producer do not
    // count.
    bool FrameQueue::IsIdle() const { return InUse() == 0; }
}
