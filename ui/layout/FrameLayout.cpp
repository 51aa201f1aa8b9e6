#include "ui/Layout.h"

namespace zw::layout {

const std::vector<Component>& frameComponents()
{
    static const std::vector<Component> components;
    return components;
}

} // namespace zw::layout
