#pragma once

// The templates of the word dictionary: the dialog "Prefab/DictionartDialog" and its lookup
// component "Prefab/Wordnik".
class DictionaryDialogLayout {
public:
    static void Register();
};
