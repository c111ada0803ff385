"""Pause menu: the pause button and the six buttons that fan out from under it, and the sound
button that fans out with them (the main menu has one too)."""

from icons import round_button

SIZE = 0.95      # the fanned-out buttons stand about 1.3 units apart


def sprites():
    return [round_button("PauseBtn", SIZE, "sky", "pause"),
            round_button("rate", SIZE, "lemon", "star"),
            round_button("back", SIZE, "lavender", "back"),
            round_button("home", SIZE, "pink", "home"),
            round_button("restart", SIZE, "mint", "restart"),
            round_button("close", SIZE, "red", "cross", 0.5),
            round_button("fb", SIZE, "pink", "social"),
            # two faces a child tells apart by colour and by the waves or the cross
            round_button("Sound_On", SIZE, "lemon", "sound_on", 0.6),
            round_button("Sound_Off", SIZE, "plum", "sound_off", 0.6)]
