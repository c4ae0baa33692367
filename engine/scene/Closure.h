#pragma once

namespace ZAR {

template <class Signature>
class Closure;

// A callback record {object, function}: calling it calls the function with the object
// first and the event's payload after it. A closure without a function does nothing.
template <class... Payload>
class Closure<void(Payload...)> {
public:
    using Function = void (*)(void* object, Payload... payload);

    Closure() = default;
    Closure(void* object, Function function) : object(object), function(function) {}

    void operator()(Payload... payload) const {
        if (function != nullptr) function(object, payload...);
    }

    void* object = nullptr;
    Function function = nullptr;
};

namespace closure_detail {

template <class Method>
struct MethodTraits;

template <class T, class... Payload>
struct MethodTraits<void (T::*)(Payload...)> {
    using Class = T;
    using ClosureType = Closure<void(Payload...)>;
};

template <auto Method, class T, class... Payload>
void CallMethod(void* object, Payload... payload) {
    (static_cast<T*>(object)->*Method)(payload...);
}

template <auto Method, class T, class... Payload>
Closure<void(Payload...)> Make(T* object, Closure<void(Payload...)>*) {
    return Closure<void(Payload...)>(object, &CallMethod<Method, T, Payload...>);
}

}  // namespace closure_detail

// A closure that calls a member function on an object:
// MakeClosure<&gcGame::OnSoundVolume>(game).
template <auto Method>
auto MakeClosure(typename closure_detail::MethodTraits<decltype(Method)>::Class* object) {
    using Traits = closure_detail::MethodTraits<decltype(Method)>;
    return closure_detail::Make<Method>(object,
                                        static_cast<typename Traits::ClosureType*>(nullptr));
}

}  // namespace ZAR
