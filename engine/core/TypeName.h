#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable C++ name of a type, for log messages ("account::LoginManager").
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf(const T& value)
{
    return TypeName(typeid(value));
}

} // namespace engine
