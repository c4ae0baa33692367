/*
 * Finds the closure stored for an event id and forwards text and property events with their
 * payload types spelled out, since those must match the subscribed signature exactly.
 */
#include "engine/scene/gListener.h"

#include <utility>

namespace ZAR {

const boost::any* gListener::FindHandler(int32_t id) const {
    const auto found = handlers_.find(id);
    // The pointer refers into the map, so it must not outlive this listener.
    return found == handlers_.end() ? nullptr : &found->second;
}

void gListener::DispatchString(int32_t id, std::string text) const {
    Dispatch<std::string>(id, std::move(text));
}

void gListener::DispatchPropertyChanged(int32_t id, std::string key,
                                        const ZCProperty* property) const {
    Dispatch<std::string, const ZCProperty*>(id, std::move(key), property);
}

}  // namespace ZAR
