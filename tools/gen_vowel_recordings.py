#!/usr/bin/python3
"""Records the vowels and example words of the vowel-sound window into data/sounds kurz lang/.

Made with espeak-ng's German voice (Debian package espeak-ng) as 16-bit mono PCM WAV.
The vowels are given as phonemes so that each is heard alone and with the right length;
the words are spoken as text. Same espeak-ng version, same files.
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "sounds kurz lang")

# file name -> espeak-ng phonemes of the vowel
VOWELS = {
    "ka": "a", "ke": "E", "ki": "I", "ko": "O", "ku": "U", "kä": "E", "kö": "W", "kü": "y",
    "la": "A:", "le": "e:", "li": "i:", "lo": "o:", "lu": "u:", "lä": "E:", "lö": "Y:",
    "lü": "y:", "lei": "aI", "lau": "aU", "läu": "OY", "leu": "OY",
}
SHORT_WORDS = ["lassen", "kennen", "bitten", "kommen", "zucken", "schätzen", "können", "rücken"]
LONG_WORDS = ["fahren", "gehen", "spielen", "holen", "rufen", "zählen", "hören", "führen",
              "laufen", "zeigen", "heulen"]

VOICE = ["espeak-ng", "-v", "de", "-s", "120", "-a", "150", "-g", "4"]


def say(text, path):
    subprocess.run(VOICE + ["-w", path, text], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, phonemes in VOWELS.items():
        say(f"[['{phonemes}]]", os.path.join(OUT, name + ".wav"))
    for word in SHORT_WORDS:
        say(word, os.path.join(OUT, "k" + word + ".wav"))
    for word in LONG_WORDS:
        say(word, os.path.join(OUT, "l" + word + ".wav"))
    print(f"{len(os.listdir(OUT))} files in {OUT}")


if __name__ == "__main__":
    if subprocess.run(["which", "espeak-ng"], capture_output=True).returncode != 0:
        sys.exit("espeak-ng is missing: apt-get install espeak-ng")
    main()
