#!/usr/bin/env python3
"""Writes the benchmark's installed aircraft: an FSX root whose SimObjects hold 500 aircraft
folders (480 in Airplanes, 20 in Rotorcraft), each with an aircraft.cfg of four variations
([fltsim.0] to [fltsim.3], each with title, sim, model, panel, sound and texture) and the
sections a real one has ([General], weights, engines, contact points, lights, views...),
about 5 KB with CRLF line ends and comments, and its model, panel, sound and texture
folders beside it. Every title is unique, as the simulator wants.

Usage: make_aircraft_root.py <simulator root>"""

import os
import sys

AIRPLANES = 480
ROTORCRAFT = 20
VARIATIONS = 4
LIVERIES = ["House colours", "BOAC", "Dan-Air", "Aerolineas Argentinas"]


def variation(aircraft, number):
    texture = "" if number == 0 else str(number)
    return [
        f"[fltsim.{number}]",
        f"title={aircraft} {LIVERIES[number]}",
        "sim=bench",
        "model=",
        "panel=",
        "sound=",
        f"texture={texture}",
        "kb_checklists=bench_check",
        "kb_reference=bench_ref",
        f"atc_id=G-A{number:03}",
        "atc_airline=Speedbird",
        f"atc_flight_number={100 + number}",
        "atc_heavy=0",
        "atc_parking_types=GATE,RAMP",
        "atc_parking_codes=BA",
        "ui_manufacturer=Bench Aircraft // the maker as the menu shows it",
        f"ui_type={aircraft}",
        f"ui_variation={LIVERIES[number]}",
        "ui_typerole=Commercial Airliner",
        "ui_createdby=Wingdock benchmark",
        f'description="The {aircraft} in {LIVERIES[number]} colours, as flown in the 1960s."',
        "visual_damage=1",
        "",
    ]


def sections(aircraft):
    lines = [
        f"// {aircraft}: written by the Wingdock benchmark",
        "",
    ]
    for number in range(VARIATIONS):
        lines += variation(aircraft, number)
    lines += [
        "[General]",
        "atc_type=BENCH",
        "atc_model=B4",
        "editable=1",
        "performance=Cruise speed 440 kts\\nRange 2,800 nm",
        "category=airplane",
        "",
        "[WEIGHT_AND_BALANCE]",
        "max_gross_weight=162000",
        "empty_weight=75400",
        "reference_datum_position=0,0,0",
        "empty_weight_CG_position=-2.1,0,0",
        "max_number_of_stations=50",
        "station_load.0=170, 40.0, -1.5, 0.0 ; pilot",
        "station_load.1=170, 40.0, 1.5, 0.0 ; first officer",
        "station_load.2=6000, 10.0, 0.0, 0.0 ; forward cabin",
        "station_load.3=6000, -20.0, 0.0, 0.0 ; aft cabin",
        "empty_weight_pitch_MOI=3200000",
        "empty_weight_roll_MOI=2700000",
        "empty_weight_yaw_MOI=5000000",
        "empty_weight_coupled_MOI=0",
        "",
        "[contact_points]",
    ]
    for point in range(12):
        lines.append(f"point.{point}=1, {30.0 - point * 5:.2f}, {point % 3 - 1:.2f}, -9.40, 1500, 0, 1.20, 55.0, "
                     "0.40, 2.5, 0.72, 6.0, 6.0, 0, 160, 200")
    lines += [
        "static_pitch=0.0",
        "static_cg_height=9.40",
        "gear_system_type=1",
        "",
        "[GeneralEngineData]",
        "engine_type=1",
        "fuel_flow_scalar=1.0",
        "min_throttle_limit=-0.25",
    ]
    for engine in range(4):
        lines.append(f"Engine.{engine}={-5.0 - engine:.1f}, {(-1) ** engine * (8.0 + engine * 4):.1f}, -2.0")
    lines += [
        "",
        "[TurbineEngineData]",
        "fuel_flow_gain=0.002",
        "inlet_area=12.0",
        "rated_N2_rpm=10000",
        "static_thrust=10500",
        "",
        "[Views]",
        "eyepoint=48.5, -1.5, 5.0",
        "",
        "[LIGHTS]",
        "light.0=3, -58.0, 0.0, 10.5, fx_beacon",
        "light.1=2, 5.0, -55.0, 1.0, fx_navred",
        "light.2=2, 5.0, 55.0, 1.0, fx_navgre",
        "light.3=4, 40.0, 0.0, 2.0, fx_vclight",
        "",
        "[Radios]",
        "// Radio Type=availiable, standby frequency, has glide slope",
        "Audio.1=1",
        "Com.1=1, 1",
        "Com.2=1, 1",
        "Nav.1=1, 1, 1",
        "Nav.2=1, 1, 0",
        "Adf.1=1",
        "Transponder.1=1",
        "Marker.1=1",
        "",
        "[autopilot]",
        "autopilot_available=1",
        "flight_director_available=1",
        "default_vertical_speed=1800",
        "autothrottle_available=1",
        "pitch_takeoff_ga=8.0",
        "max_pitch=10.0",
        "max_bank=25.0",
        "",
        "[airplane_geometry]",
        "wing_area=2121.0",
        "wing_span=114.8",
        "wing_root_chord=29.0",
        "wing_dihedral=7.0",
        "wing_sweep=20.0",
        "htail_area=500.0",
        "vtail_area=300.0",
        "",
        "[Reference Speeds]",
        "flaps_up_stall_speed=120.0",
        "full_flaps_stall_speed=95.0",
        "cruise_speed=440.0",
        "max_indicated_speed=350",
        "",
        "[keyboard_response]",
        "elevator=150, 250",
        "aileron=150, 250",
        "rudder=150, 250",
        "",
    ]
    return lines


def write_aircraft(folder, aircraft):
    os.makedirs(folder, exist_ok=True)
    for part in ["model", "panel", "sound"] + ["texture"] + [f"texture.{n}" for n in range(1, VARIATIONS)]:
        os.makedirs(os.path.join(folder, part), exist_ok=True)
    with open(os.path.join(folder, "aircraft.cfg"), "wb") as cfg:
        cfg.write("\r\n".join(sections(aircraft)).encode("cp1252"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    for number in range(1, AIRPLANES + 1):
        name = f"Bench Airliner {number:03}"
        write_aircraft(os.path.join(root, "SimObjects", "Airplanes", name), name)
    for number in range(1, ROTORCRAFT + 1):
        name = f"Bench Helicopter {number:02}"
        write_aircraft(os.path.join(root, "SimObjects", "Rotorcraft", name), name)


if __name__ == "__main__":
    main()
