#include "wordtable.h"

#include "platform/random.h"

#include <array>

namespace vocabulary {

namespace {

// clang-format off
constexpr std::array<WordEntry, WordTable::size()> entries {{
    {QLatin1String("query"), QLatin1String("Question or inquiry, often expressing a mental reservation.")},
    {QLatin1String("hypothetical"), QLatin1String("Assumed but not necessarily true; supposed.")},
    {QLatin1String("acquisitive"), QLatin1String("Grasping or greedy, especially to gain more possessions or wealth.")},
    {QLatin1String("eschew"), QLatin1String("To avoid or keep away from, especially something disliked.")},
    {QLatin1String("bilious"), QLatin1String("Bad tempered, irritable.")},
    {QLatin1String("wrest"), QLatin1String("To take by force; wrench away.")},
    {QLatin1String("beguiling"), QLatin1String("Deceiving or misleading by flattery or trickery.")},
    {QLatin1String("wonk"), QLatin1String("Person who focuses on details and minutiae of a topic.")},
    {QLatin1String("divestiture"), QLatin1String("Process of getting rid of something; the breaking up of a large company.")},
    {QLatin1String("apocalypse"), QLatin1String("Widespread disaster; Cataclysm.")},
    {QLatin1String("impending"), QLatin1String("Threatening; menacing; about to happen.")},
    {QLatin1String("incendiary"), QLatin1String("Causing trouble; inflammatory.")},
    {QLatin1String("epicene"), QLatin1String("Of indeterminate sex; characteristic of both sexes.")},
    {QLatin1String("elixir"), QLatin1String("Remedy thought to be a cure-all.")},
    {QLatin1String("watershed"), QLatin1String("Decisive turning point affecting opinion or action.")},
    {QLatin1String("intractable"), QLatin1String("Unmanageable; hard to deal with; stubborn.")},
    {QLatin1String("topical"), QLatin1String("Referring to matters of current interest and topics of the day.")},
    {QLatin1String("apt"), QLatin1String("Suitable; appropriate.")},
    {QLatin1String("unheralded"), QLatin1String("Unexpected; unforeseen; unannounced.")},
    {QLatin1String("faze"), QLatin1String("To disturb; upset")},
    {QLatin1String("enrapture"), QLatin1String("To delight intensely; enchant; captivate.")},
    {QLatin1String("flabbergast"), QLatin1String("To astonish; dumbfound.")},
    {QLatin1String("trove"), QLatin1String("Valuable find; collection of priceless items.")},
    {QLatin1String("delineate"), QLatin1String("Describe in detail. Also, to outline.")},
    {QLatin1String("swath"), QLatin1String("Strip or space the width of a mowing machine. Also, figuratively, a forceful impression.")},
    {QLatin1String("reconstitute"), QLatin1String("To reconstruct; reorganize.")},
    {QLatin1String("bollix"), QLatin1String("To bungle; botch.")},
    {QLatin1String("moratorium"), QLatin1String("Delay of activity. Also, authorization for a debtor to postpone payment.")},
    {QLatin1String("randy"), QLatin1String("Vulgar; crude; lustful")},
    {QLatin1String("sovereignty"), QLatin1String("Supreme authority; freedom from external control.")},
}};
// clang-format on

} // namespace

const WordEntry &WordTable::at(int position)
{
    Q_ASSERT(position >= 1 && position <= size());
    return entries[std::size_t(position - 1)];
}

qint16 drawPosition(float r)
{
    return qint16(platform::floorInt(float(WordTable::size()) * r) + 1);
}

} // namespace vocabulary
