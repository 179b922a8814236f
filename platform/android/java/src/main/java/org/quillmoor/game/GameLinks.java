package org.quillmoor.game;

import android.content.Intent;
import android.net.Uri;

/**
 * The links to puzzles the activity is handed as VIEW intents: a link the
 * player followed (quillmoor://play/hard:17) or the launcher's "Today's
 * puzzle" shortcut (quillmoor://play/daily). The game reads and checks them.
 */
final class GameLinks {
    private GameLinks() {}

    /** The link an intent carries, or null when it carries none (a start from the launcher). */
    static String linkOf(Intent intent) {
        if (intent == null || !Intent.ACTION_VIEW.equals(intent.getAction())) return null;
        Uri data = intent.getData();
        return data == null ? null : data.toString();
    }
}
