"""Where the six rescue set-ups of "GamePlay" happen. The city is a grid: roads 12 m wide
along x and z at -80, -40, 0, 40 and 80, blocks of 28 x 28 m between them; traffic
keeps right, 3 m from a road's centre line.

A heading (yaw, degrees) of 0 drives towards +z, 90 towards +x, 180 towards -z and -90
towards -x; the ambulance's right side (where the walkers get out) then faces +x, -z,
-x and +z.

Child order matters to the game code, so every list below is in its numbering.
"""

# Start poses: (x, z, heading). The ambulance's body rides 1 m above the road.
START_POSES = {
    "Position": (43, -25, 0),   # set-up 4
    "P1": (-25, 3, -90),        # set-ups 1 and 3
    "P2": (83, -60, 0),         # set-up 2
    "P3": (-10, 43, -90),       # set-up 6
    "P4": (-60, -43, 90),       # set-up 5
}

# Children of Destination: the ring volumes, by (name, tag, x, z, heading). A full
# progress bar hides the child its row names (0, 1, 2 or 3, 4 or 5, 6, 9); the others
# are shown by the walkers as the next destination, or taken away (8, by the walker's
# last sequence of set-up 5).
RINGS = [
    ("ParkAvenue", "ring", -37, 20, 0),            # 0: set-up 1, the only stop
    ("MarketStreet", "ring", 60, -37, -90),        # 1: set-up 2, the only stop
    ("WestPark", "Ring", -43, -20, 180),           # 2: set-up 3, pick-up
    ("HospitalEast", "ring", 26, 43, -90),         # 3: set-up 3, drop-off
    ("EastPark", "Ring", 43, 20, 0),               # 4: set-up 4, pick-up
    ("HospitalWest", "ring", 14, 43, -90),         # 5: set-up 4, drop-off
    ("SouthGarden", "Ring", -20, -43, 90),         # 6: set-up 5, first pick-up
    ("CentralGreen", "Ring1", 3, -20, 0),          # 7: set-up 5, second pick-up
    ("HospitalSouth", "ring1", 20, 37, 90),        # 8: set-up 5, drop-off
    ("NorthPark", "Ring", -60, 43, -90),           # 9: set-up 6, pick-up
    ("ClinicGate", "ring", -43, -60, 180),         # 10: set-up 6, drop-off
]

# Children of `ingured`: the injured people (x, z); 4 is a spare nobody asks for, 6 is
# shown when the ambulance enters set-up 5's "Ring1".
INJURED = [(-27, 20), (60, -27), (-53, -20), (53, 20), (-20, 29), (-20, -53), (13, -20), (-60, 53)]

# Children of Audience: bystander groups (x, z, heading), grouped by set-up.
AUDIENCE = [
    (-27, 26, 180), (-24, 14, 0),                            # 0, 1: set-up 1
    (54, -22, 180), (66, -25, 270),                          # 2, 3: set-up 2
    (-54, -26, 0),                                           # 4: set-up 3
    (54, 26, 180), (54, 14, 0), (59, 20, 270),               # 5, 6, 7: set-up 4
    (-26, -54, 90), (-14, -54, 270), (14, -26, 0), (14, -14, 180),  # 8..11: set-up 5
    (-66, 54, 90), (-54, 54, 270), (-60, 59, 180),           # 12, 13, 14: set-up 6
]

# Walking points: the hospital entrance where set-up 4 ends (shown when its patient is
# aboard), set-up 3's end point by the hospital door and set-up 6's at the clinic.
HOSPITAL_DOOR = (14, 52)
SPHERE3 = (26, 52)
SPHERE = (-54, -60)
# Warning cones round set-up 5's first accident, taken away once that patient is aboard.
WARNING_CONES = (-20, -50)

# Each walker's `Target`: the point it heads for first, by set-up (1 -> 0, 2 -> 1,
# 3 -> 2, 4 -> 1, 5 -> 3, 6 -> 4), as injured children; "door" is HOSPITAL_DOOR.
# The paramedic (imageScript.person1) works set-ups 1, 4 and 5; the medic
# (imageScript.person) set-ups 2, 3, 5 (second patient) and 6.
PARAMEDIC_TARGET = [0, 3, "door", 5, 7]
MEDIC_TARGET = [0, 1, 2, 6, 7]
# Both walkers' `target2`, the next destinations: ring children, "cones" or "spare".
NEXT_DESTINATIONS = [3, 5, 7, "cones", 8, "spare", 10]

# Buildings by block centre: (x, z, height) of plain blocks; the hospital and the clinic
# are built on their own. The other blocks are parks.
BUILDINGS = [(20, -60, 18), (60, -60, 26), (-20, -20, 30), (-60, 20, 14), (20, 20, 22), (-20, 60, 16),
             (60, 60, 24)]
HOSPITAL_BLOCK = (20, 60)
CLINIC_BLOCK = (-60, -60)
PARKS = [(-20, -60), (-60, -20), (20, -20), (60, -20), (-20, 20), (60, 20), (-60, 60)]
ROADS = [-80, -40, 0, 40, 80]
