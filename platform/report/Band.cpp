#include "Band.h"

#include <algorithm>

namespace report {

namespace {
// A stretched text keeps the gap it had to the band's bottom, up to this.
constexpr double kStretchGap = 1.0;
} // namespace

double BandInstance::pageCut(double from, double to) const
{
    std::vector<std::pair<double, double>> spans;
    for (const auto &piece : pieces)
        piece->addUncuttable(spans);
    // Move the cut up to the top of any line it splits, until none is split;
    // each move goes strictly up, so this ends.
    double cut = to;
    bool moved = true;
    while (moved && cut > from) {
        moved = false;
        for (const auto &[top, bottom] : spans) {
            if (top < cut - kCutTolerance && cut < bottom - kCutTolerance && top > from + kCutTolerance) {
                cut = top;
                moved = true;
            }
        }
    }
    return cut > from + kCutTolerance ? cut : to;
}

Element *Band::find(const QString &name) const
{
    for (const auto &element : m_elements)
        if (element->name() == name)
            return element.get();
    return nullptr;
}

std::shared_ptr<const BandInstance> Band::instantiate(const ResolveContext &context)
{
    if (beforePrint)
        beforePrint(*this, context);
    if (!isUsed())
        return nullptr;

    auto instance = std::make_shared<BandInstance>();
    instance->background = m_background;
    double height = m_height;
    for (const auto &element : m_elements) {
        if (!element->isVisible())
            continue;
        auto piece = element->resolve(context);
        if (piece->rect().bottom() > element->rect().bottom()) {
            const double gap = std::clamp(m_height - element->rect().bottom(), 0.0, kStretchGap);
            height = std::max(height, piece->rect().bottom() + gap);
        }
        instance->pieces.push_back(std::move(piece));
    }
    instance->height = height;
    const double growth = height - m_height;
    if (growth > 0) {
        std::size_t i = 0;
        for (const auto &element : m_elements) {
            if (!element->isVisible())
                continue;
            if (element->followsBand())
                instance->pieces[i]->grow(growth);
            ++i;
        }
    }
    return instance;
}

} // namespace report
