/*
 * Looks up the texts of the View menu and the keyboard hint in a fixed table, with one row for
 * each Phrase and one column each for English, German, Dutch and French.
 */
#include "core/phrases.h"

#include "core/languagecolumn.h"

#include <array>

namespace trinka {

namespace {

using Row = std::array<std::string_view, LanguageColumns>;

// Rows must stay in the order of the Phrase enumerators, because PhraseText indexes by the
// enumerator's value; Count sizes the table.
constexpr std::array<Row, static_cast<std::size_t>(Phrase::Count)> Table = {{
    {"&View", "&Ansicht", "&Beeld", "&Affichage"},
    {"&Full Screen", "&Vollbild", "&Volledig scherm", "Plein &écran"},
    {"&Moves of the Round", "&Züge der Runde", "&Zetten van de ronde", "&Coups de la manche"},
    {"Show My Hand &Value", "&Wert meiner Hand zeigen", "&Waarde van mijn hand tonen",
     "Afficher la &valeur de ma main"},
    {"&Sound", "&Ton", "&Geluid", "&Son"},
    {"Keys: arrows or Tab choose, Enter or Space plays, 1-3 your cards, 4-6 the table, 7 the pile, "
     "F2 new game, F11 full screen",
     "Tasten: Pfeile oder Tab wählen, Eingabe oder Leertaste spielt, 1-3 deine Karten, 4-6 der Tisch, "
     "7 der Stapel, F2 neues Spiel, F11 Vollbild",
     "Toetsen: pijlen of Tab kiezen, Enter of spatie speelt, 1-3 je kaarten, 4-6 de tafel, 7 de stapel, "
     "F2 nieuw spel, F11 volledig scherm",
     "Touches : flèches ou Tab pour choisir, Entrée ou Espace pour jouer, 1-3 vos cartes, 4-6 la table, "
     "7 la pioche, F2 nouvelle partie, F11 plein écran"},
}};

} // namespace

// No bounds check is made, so `phrase` must be below Count; LanguageColumn decides which column a
// language index reads.
std::string_view PhraseText(Phrase phrase, int language) {
    return Table[static_cast<std::size_t>(phrase)][LanguageColumn(language)];
}

} // namespace trinka
