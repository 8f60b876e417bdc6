/*
 * Holds the spoken phrases of every language in one constant table and fills in their numbered
 * places. SpokenText picks the row by the Spoken value and the column through LanguageColumn. Say
 * takes that text and copies it character by character, putting an argument in place of each brace
 * place it recognises.
 */
#include "core/spoken.h"

#include "core/languagecolumn.h"

#include <array>

namespace trinka {

namespace {

using Row = std::array<std::string_view, LanguageColumns>;

// Row k is the phrase for Spoken value k, so the rows must keep the enum's order. The column is
// chosen from the language index by LanguageColumn.
constexpr std::array<Row, static_cast<std::size_t>(Spoken::Count)> Table = {{
    {"face-down card", "verdeckte Karte", "gesloten kaart", "carte face cachée"},
    {"empty place", "leerer Platz", "lege plaats", "place vide"},
    {"draw pile", "Stapel", "stapel", "pioche"},
    {"empty draw pile", "leerer Stapel", "lege stapel", "pioche vide"},
    {"not in play", "nicht im Spiel", "niet in het spel", "hors jeu"},
    {"{0}, not available", "{0}, nicht verfügbar", "{0}, niet beschikbaar", "{0}, indisponible"},
    {"{0}, 1 coin", "{0}, 1 Münze", "{0}, 1 munt", "{0}, 1 pièce"},
    {"{0}, {1} coins", "{0}, {1} Münzen", "{0}, {1} munten", "{0}, {1} pièces"},
    {"{0}, lost {1}", "{0}, {1} verloren", "{0}, {1} verloren", "{0}, {1} perdues"},
    {"{0} takes {1} for {2}", "{0} nimmt {1} für {2}", "{0} neemt {1} voor {2}", "{0} prend {1} contre {2}"},
    {"{0} knocks", "{0} klopft", "{0} klopt", "{0} frappe"},
    {"{0} swaps hands with the table", "{0} tauscht alle Karten mit dem Tisch",
     "{0} ruilt alle kaarten met de tafel", "{0} échange toute sa main avec la table"},
    {"{0} swaps blind", "{0} tauscht blind", "{0} ruilt blind", "{0} échange à l'aveugle"},
    {"{0} draws from the pile", "{0} zieht vom Stapel", "{0} trekt van de stapel", "{0} pioche"},
    {"{0} draws {1} for {2}", "{0} zieht {1} für {2}", "{0} trekt {1} voor {2}", "{0} pioche {1} contre {2}"},
    {"{0}: {1} points", "{0}: {1} Punkte", "{0}: {1} punten", "{0} : {1} points"},
    {"{0} loses a coin, {1} left", "{0} verliert eine Münze, {1} übrig", "{0} verliest een munt, nog {1}",
     "{0} perd une pièce, il en reste {1}"},
    {"{0} loses with no coin left", "{0} verliert ohne Münze", "{0} verliest zonder munt",
     "{0} perd sans pièce"},
    {"{0} loses, lost {1}", "{0} verliert, {1} verloren", "{0} verliest, {1} verloren",
     "{0} perd, {1} perdues"},
}};

} // namespace

// The phrase must be below Count, because the row index is not checked.
std::string_view SpokenText(Spoken phrase, int language) {
    return Table[static_cast<std::size_t>(phrase)][LanguageColumn(language)];
}

std::string Say(Spoken phrase, int language, std::initializer_list<std::string_view> args) {
    const std::string_view text = SpokenText(phrase, language);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A place is exactly three characters: a brace, one character, then a closing brace. A
        // brace without room for two more characters is plain text.
        const bool place = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}';
        // Outside a place, arg is set to args.size() so the test below fails and the character is
        // copied. A digit past the last argument also fails the test, and so does a non-digit,
        // which wraps to a huge value; the place then stays as text.
        const auto arg = place ? static_cast<std::size_t>(text[i + 1] - '0') : args.size();
        if (arg < args.size()) {
            out += args.begin()[arg];
            // Skipping two characters, plus the loop's step, moves past the place. For example,
            // "{0} knocks" with args {"Bot"} appends "Bot" at i = 0, resumes at i = 3 and yields
            // "Bot knocks".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace trinka
