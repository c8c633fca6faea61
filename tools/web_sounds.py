"""The sounds of the browser page, packed smaller: each 16-bit PCM WAV of
content/Sound is written as 4-bit IMA ADPCM (a quarter of the bytes, which
SDL reads as it reads PCM). The desktop keeps the PCM files.

    python3 tools/web_sounds.py OUT_DIR"""

import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS = os.path.join(ROOT, "content", "Sound")
BLOCK = 256                                   # bytes a block, mono
PER_BLOCK = (BLOCK - 4) * 2 + 1               # samples a block: the header's one and two a byte

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
         107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
         876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
         5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385,
         24623, 27086, 29794, 32767]
INDEX_MOVE = [-1, -1, -1, -1, 2, 4, 6, 8] * 2


def read_pcm(path):
    """(rate, samples) of a mono 16-bit PCM WAV."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(path + ": not a WAV file")
    at, rate, samples = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if tag != 1 or channels != 1 or bits != 16:
                raise ValueError(path + ": not mono 16-bit PCM")
        elif kind == b"data":
            samples = list(struct.unpack("<%dh" % (len(body) // 2), body[:len(body) // 2 * 2]))
        at += 8 + size + (size & 1)
    if rate is None or samples is None:
        raise ValueError(path + ": no format or no data")
    return rate, samples


def encode(samples):
    """IMA ADPCM blocks of BLOCK bytes, the last one filled out with silence."""
    samples = samples + [0] * (-len(samples) % PER_BLOCK)
    out, index = bytearray(), 0
    for start in range(0, len(samples), PER_BLOCK):
        block = samples[start:start + PER_BLOCK]
        predicted = block[0]
        out += struct.pack("<hBB", predicted, index, 0)
        nibbles = []
        for s in block[1:]:
            step = STEPS[index]
            diff = s - predicted
            code = 8 if diff < 0 else 0
            diff = abs(diff)
            moved = step >> 3
            for bit in (4, 2, 1):
                if diff >= step:
                    code |= bit
                    diff -= step
                    moved += step
                step >>= 1
            predicted = max(-32768, min(32767, predicted - moved if code & 8 else predicted + moved))
            index = max(0, min(88, index + INDEX_MOVE[code]))
            nibbles.append(code)
        for k in range(0, len(nibbles), 2):
            out.append(nibbles[k] | nibbles[k + 1] << 4)
    return bytes(out)


def wav(rate, count, adpcm):
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK // PER_BLOCK, BLOCK, 4, 2, PER_BLOCK)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, count) \
        + b"data" + struct.pack("<I", len(adpcm)) + adpcm
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def main(out):
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(SOUNDS)):
        if name.endswith(".wav"):
            rate, samples = read_pcm(os.path.join(SOUNDS, name))
            with open(os.path.join(out, name), "wb") as f:
                f.write(wav(rate, len(samples), encode(samples)))


if __name__ == "__main__":
    main(sys.argv[1])
