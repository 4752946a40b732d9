#include "report/rules/CalendarDays.h"

#include <algorithm>

namespace report {

namespace {
// How many tasks ahead a read is asked for.
constexpr std::size_t kAhead = 16;
} // namespace

CalendarDays::CalendarDays(std::span<const DateInfo> list)
{
    // The one read of each task's date; `at` becomes the task's day's place in days_ below.
    struct Dated {
        std::int64_t at;
        std::size_t item;
    };
    std::vector<Dated> dated;
    dated.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The dates lie in nodes strewn over the heap: asked for ahead, their reads overlap.
        if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead].Date);
        const DateInfo& item = list[i];
        // The date lives in the node: it is read only while the node does.
        if (!item.Date || item.Node.expired()) continue;
        if (const kit::Date* date = item.Date->get()) dated.push_back(Dated { date->DayNumber(), i });
    }
    if (dated.empty()) return;

    const auto [low, high] = std::minmax_element(
        dated.begin(), dated.end(), [](const Dated& a, const Dated& b) { return a.at < b.at; });
    const std::int64_t first = low->at;
    const std::uint64_t span = static_cast<std::uint64_t>(high->at) - static_cast<std::uint64_t>(first);
    std::vector<std::size_t> counts;
    if (span < 2 * dated.size() + 4096) {
        // A project's dates crowd into a few years: the days are counted in a table by day,
        // with no sorting.
        std::vector<std::size_t> place(span + 1, 0);
        for (const Dated& d : dated)
            ++place[static_cast<std::size_t>(d.at - first)];
        for (std::size_t day = 0; day < place.size(); ++day) {
            if (place[day] == 0) continue;
            counts.push_back(place[day]);
            place[day] = days_.size();
            days_.push_back(Day { first + static_cast<std::int64_t>(day), {} });
        }
        for (Dated& d : dated)
            d.at = static_cast<std::int64_t>(place[static_cast<std::size_t>(d.at - first)]);
    } else {
        // Dates strewn over centuries: the distinct days are sorted instead.
        std::vector<std::int64_t> numbers;
        numbers.reserve(dated.size());
        for (const Dated& d : dated)
            numbers.push_back(d.at);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        counts.assign(numbers.size(), 0);
        days_.reserve(numbers.size());
        for (const std::int64_t number : numbers)
            days_.push_back(Day { number, {} });
        for (Dated& d : dated) {
            d.at = std::lower_bound(numbers.begin(), numbers.end(), d.at) - numbers.begin();
            ++counts[static_cast<std::size_t>(d.at)];
        }
    }
    for (std::size_t i = 0; i < days_.size(); ++i)
        days_[i].captions.reserve(static_cast<qsizetype>(counts[i]));
    // In list order, so that a day's captions keep it.
    for (std::size_t k = 0; k < dated.size(); ++k) {
        // Each caption's text is shared by counting: its count, beside the text, is fetched ahead.
        if (k + kAhead < dated.size()) __builtin_prefetch(list[dated[k + kAhead].item].Name.constData(), 1);
        const Dated& d = dated[k];
        days_[static_cast<std::size_t>(d.at)].captions.append(list[d.item].Name);
    }
}

std::span<const CalendarDays::Day> CalendarDays::between(std::int64_t first, std::int64_t end) const
{
    const auto byNumber = [](const Day& day, std::int64_t number) { return day.number < number; };
    const auto from = std::lower_bound(days_.begin(), days_.end(), first, byNumber);
    const auto to = std::lower_bound(from, days_.end(), end, byNumber);
    return { from, to };
}

} // namespace report
