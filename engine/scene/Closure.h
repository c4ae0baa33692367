#pragma once

#include <type_traits>

namespace ZAR {

template <class Signature>
class Closure;

// A callback record {object, function}: calling it calls the function with the object
// first and the event's payload after it. A closure without a function does nothing and
// gives a value-initialised result.
template <class Result, class... Payload>
class Closure<Result(Payload...)> {
public:
    using Function = Result (*)(void* object, Payload... payload);

    Closure() = default;
    Closure(void* object, Function function) : object(object), function(function) {}

    Result operator()(Payload... payload) const {
        if (function != nullptr) return function(object, payload...);
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
    bool IsSet() const { return function != nullptr; }
    void Clear() { *this = Closure(); }

    void* object = nullptr;
    Function function = nullptr;
};

namespace closure_detail {

template <class Method>
struct MethodTraits;

template <class T, class Result, class... Payload>
struct MethodTraits<Result (T::*)(Payload...)> {
    using Class = T;
    using ClosureType = Closure<Result(Payload...)>;
};

template <auto Method, class T, class Result, class... Payload>
Result CallMethod(void* object, Payload... payload) {
    return (static_cast<T*>(object)->*Method)(payload...);
}

template <auto Method, class T, class Result, class... Payload>
Closure<Result(Payload...)> Make(T* object, Closure<Result(Payload...)>*) {
    return Closure<Result(Payload...)>(object, &CallMethod<Method, T, Result, Payload...>);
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
