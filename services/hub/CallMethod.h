#pragma once
// One entry of the back-key page stack: which of its three callbacks the back key invokes, and
// with what.

#include <functional>
#include <string>

class GameObject;

enum class MethodType { PARAMETERIZED = 0, NONPARAMETERIZED = 1, SCENEOBJECTPARAM = 2 };

struct CallMethod {
    using Func = std::function<void()>;
    using Function = std::function<void(const std::string&)>;
    using FunctionSceneObject = std::function<void(GameObject*)>;

    std::string parameter;  // passed to function
    ::MethodType MethodType = ::MethodType::NONPARAMETERIZED;
    Func fun;                                 // NONPARAMETERIZED
    Function function;                        // PARAMETERIZED, called with parameter
    FunctionSceneObject functionSceneObject;  // SCENEOBJECTPARAM

    // Ours: the page that pushed the entry, so it pushes no second one while its own is on top.
    std::string pageName;
};
