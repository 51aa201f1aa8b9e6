/*
 * Joins the frame's and each page's component lists into one vector, built once on the first call
 * and returned by reference afterwards.
 */
#include "ui/Layout.h"

namespace zw::layout {

const std::vector<Component>& windowComponents()
{
    static const std::vector<Component> all = [] {
        std::vector<Component> joined;
        // The order of this list sets the order of components in the result, so frame entries come
        // first.
        for (const auto* part :
             {&frameComponents(), &selectPageComponents(), &measurePageComponents(),
              &parameterPageComponents(), &displayPageComponents(), &commanderPageComponents(),
              &servicePageComponents(), &alibiPageComponents()})
            joined.insert(joined.end(), part->begin(), part->end());
        return joined;
    }();
    return all;
}

} // namespace zw::layout
