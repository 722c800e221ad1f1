#!/usr/bin/env python3
"""Writes a rider CSV of invented riders, as velmora-cli export writes it, for timing imports by hand.

    tests/storage/make_rider_csv.py 100000 > riders.csv

Most riders have a contact, every fourth shares the one before's; a few names need quoting; some measurements are
empty. The same count always gives the same file.
"""
import random
import sys

FIRST = ["Ada", "Bren", "Cosima", "Dorrit", "Elvan", "Fenna", "Gaspard", "Hesper", "Ilsa", "Joss", "Kestrel",
         "Lorcan", "Maelis", "Nevin", "Orla", "Pell", "Quill", "Rosalind", "Sorrel", "Tamsin", "Ulric", "Vesna",
         "Wendel", "Xanthe", "Yorick", "Zoë"]
LAST = ["Quillon", "Brackmoor", "D'Arvell, Jr.", "Tamsworth", "Øster", "Lindqvale", "Mossgrave", "Penhallow",
        "Ravensby", "\"Spoke\" Varga", "Threlkeld", "Underhay", "Wyncott", "Ashgrove", "Carrow"]
CITIES = ["Lindqvale", "Brackmoor", "Emberford", "Halloway", "Norrin Cross", "Saltmere"]
COLUMNS = ["ID", "FirstName", "LastName", "CustomerID", "DateofFitting", "DataSource", "Height", "CrotchHt", "Trunk",
           "Arm", "ForeArm", "Thigh", "KneeHt", "HipHt", "FootLength", "VMHT", "DateAdded", "Prefix", "Address1",
           "Address2", "City", "State", "Zipcode", "AreaCode", "PhoneNumber", "FaxNumber", "Gender", "DOB",
           "EmailAddress"]


def field(text):
    if any(c in text for c in ',"\r\n') or text[:1] == " " or text[-1:] == " ":
        return '"' + text.replace('"', '""') + '"'
    return text


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    rng = random.Random(count)
    out = sys.stdout
    out.write(",".join(COLUMNS) + "\r\n")
    contact = 0
    contact_fields = []
    for i in range(count):
        first = rng.choice(FIRST)
        last = rng.choice(LAST)
        has_contact = i % 9 != 0
        shares = i % 4 == 3 and contact > 0
        if has_contact and not shares:
            contact += 1
        height = 1450 + rng.random() * 500
        measures = [height, height * 0.48, height * 0.27, height * 0.39, height * 0.19, height * 0.27,
                    height * 0.28, height * 0.55, height * 0.15, None if i % 2 else height * 0.5]
        values = [str(i + 1), first, last, str(contact) if has_contact else "",
                  "%d/%d/20%02d" % (rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 26)), str(i % 5 + 1)]
        values += ["" if m is None else repr(round(m, 3)) for m in measures]
        if has_contact and not shares:
            # A contact's fields, which every rider sharing it repeats.
            contact_fields = ["1/%d/2026" % (i % 28 + 1), "", "%d Spindle Lane" % (i % 900 + 1), "",
                              rng.choice(CITIES), "", "%05d" % (i % 99999), "555", "555-01%02d" % (i % 100), "",
                              rng.choice(["F", "M", ""]), "", "%s.%d@example.invalid" % (first.lower(), i)]
        values += contact_fields if has_contact else [""] * 13
        out.write(",".join(field(v) for v in values) + "\r\n")


if __name__ == "__main__":
    main()
