#include "game/economy/CollectiblesManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string_view>

#include "game/economy/CollectibleFXManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/ui/RichText.h"

namespace holdout {
namespace {

constexpr std::size_t CounterDigits = 6;

// The counter as at least six digits, zero-padded: 250 shows as 000250, 1234567 as 1234567. A negative
// balance (written by other means) keeps its sign in front: -250 shows as -000250.
std::string_view CounterText(int count, std::array<char, 16>& buffer) {
    // Widened before the sign is dropped, because negating the lowest int would overflow as an
    // int.
    const long long value = count;
    const unsigned long long magnitude = static_cast<unsigned long long>(value < 0 ? -value : value);
    std::array<char, 20> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
    const auto length = static_cast<std::size_t>(end - digits.data());
    char* out = buffer.data();
    if (value < 0) *out++ = '-';
    // For -250 the length is 3, so three zeros follow the sign; the sign is not counted among the
    // six digits.
    for (std::size_t i = length; i < CounterDigits; ++i) *out++ = '0';
    out = std::copy(digits.data(), end, out);
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

}  // namespace

void CollectiblesManager::Register(Registry& registry) {
    registry.Add<CollectiblesManager>("CollectiblesManager")
        .Field<&CollectiblesManager::UICollectibleText>("UICollectibleText")
        .Field<&CollectiblesManager::TextAnimator>("TextAnimator")
        .Listener<&CollectiblesManager::AddCollectibles>("AddCollectibles");
}

void CollectiblesManager::Init() {
    LandBonuses();
    _banked = false;
    _collectibleCount = PlayerPrefsManager::GetCollectibles();
    ShowCount();
    _startCollectible = _collectibleCount;
}

void CollectiblesManager::AddCollectibles(int value) {
    // A damaged save can start the count near the end of the range: gains stop at its edge.
    const long long sum = static_cast<long long>(_collectibleCount) + value;
    _collectibleCount = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    if (_banked) PlayerPrefsManager::SetCollectibles(_collectibleCount);
    ShowCount();
    Animator* animator = TextAnimator.Get();
    if (!animator) return;
    if (!_growResolved) {
        _growId = animator->ParameterId("Grow");
        _growResolved = true;
    }
    animator->SetTrigger(_growId);
}

void CollectiblesManager::SaveCollectibles() {
    LandBonuses();
    _banked = true;
    PlayerPrefsManager::SetCollectibles(_collectibleCount);
}

bool CollectiblesManager::MakeTransaction(int value) {
    // Amounts still in flight settle before the balance is read, so a purchase is never undone by them.
    LandBonuses();
    const int balance = PlayerPrefsManager::GetCollectibles();
    if (balance < value) return false;
    PlayerPrefsManager::SetCollectibles(balance - value);
    Init();
    return true;
}

void CollectiblesManager::LandBonuses() {
    if (CollectibleFXManager* icons = CollectibleFXManager::Instance()) icons->LandBonuses();
}

void CollectiblesManager::ShowCount() {
    RichText* label = UICollectibleText.Get();
    if (!label) return;
    std::array<char, 16> buffer;
    label->SetText(CounterText(_collectibleCount, buffer));
}

}  // namespace holdout
