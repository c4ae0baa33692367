#pragma once

#include <boost/any.hpp>
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Closure.h"

namespace ZAR {

class ZCProperty;

// Maps event ids to stored closures. For one event id every listener stores a closure of
// that id's payload signature; fetching it as another signature throws
// boost::bad_any_cast (a coding error).
class gListener {
public:
    // The first closure registered for an id stays.
    template <class... Payload>
    void Subscribe(int32_t id, const Closure<void(Payload...)>& closure) {
        handlers_.emplace(id, boost::any(closure));
    }
    template <class... Payload>
    void Subscribe(int32_t id, void* object, void (*function)(void*, Payload...)) {
        Subscribe(id, Closure<void(Payload...)>(object, function));
    }
    // Subscribe<&gcGame::OnMusicVolume>(1, this)
    template <auto Method, class T>
    void Subscribe(int32_t id, T* object) {
        Subscribe(id, MakeClosure<Method>(object));
    }

    // The stored closure for the id, or none.
    const boost::any* FindHandler(int32_t id) const;
    bool HasHandler(int32_t id) const { return FindHandler(id) != nullptr; }

    // Looks the id up and calls its closure with the payload when its function is set.
    template <class... Payload>
    void Dispatch(int32_t id, Payload... payload) const {
        const boost::any* handler = FindHandler(id);
        if (handler == nullptr) return;
        // A copy, so that a closure that destroys this listener does not pull it away.
        const Closure<void(Payload...)> closure =
            boost::any_cast<const Closure<void(Payload...)>&>(*handler);
        closure(payload...);
    }
    void DispatchString(int32_t id, std::string text) const;
    void DispatchPropertyChanged(int32_t id, std::string key, const ZCProperty* property) const;

private:
    std::map<int32_t, boost::any> handlers_;
};

}  // namespace ZAR
