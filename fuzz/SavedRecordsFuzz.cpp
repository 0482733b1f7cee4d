// The player's saved records (progress, gifts, ads, settings, trials) as the
// save store hands them back: any text must read as a record or as nothing,
// and a record that was read must write and read back the same.
#include "fuzz/FuzzSupport.h"

#include "core/AdProgress.h"
#include "core/GiftProgress.h"
#include "core/PlayerGameSettings.h"
#include "core/PlayerProgress.h"
#include "core/StringExtensions.h"
#include "core/TrialsProgress.h"

namespace {

template <typename TRecord> void ReadBack(std::string_view text)
{
    using CodeBase::Extensions::ToDeserialized;
    using CodeBase::Extensions::ToJson;
    std::vector<std::string> problems;
    const std::optional<TRecord> record = ToDeserialized<TRecord>(text, &problems);
    if (!record)
        return;
    const std::string written = ToJson(*record);
    std::vector<std::string> again;
    const std::optional<TRecord> reread = ToDeserialized<TRecord>(written, &again);
    if (!reread || !again.empty())
        Fuzz::Fail("a record the game wrote itself does not read back cleanly");
    if (ToJson(*reread) != written)
        Fuzz::Fail("a record changes between two save-and-load round trips");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Fuzz::Text(data, size);
    ReadBack<CodeBase::Data::PlayerProgress>(text);
    ReadBack<CodeBase::Data::GiftProgress>(text);
    ReadBack<CodeBase::Data::AdProgress>(text);
    ReadBack<CodeBase::Data::PlayerGameSettings>(text);
    ReadBack<CodeBase::Trials::TrialsProgress>(text);
    return 0;
}
